#pragma once

#include "model/user_interface.h"

#include <functional>

namespace zob {

struct Model;

inline constexpr const char* kSaveQuestion = "Wijzigingen opslaan ?";

// Asks "Wijzigingen opslaan ?" when the model holds unsaved changes and tells whether the command
// that asked (Nieuw, Open, a recent file, closing) may go on. Yes runs saveAs; when that save was
// cancelled or failed the changes are still unsaved, and going on would lose them silently, so the
// answer then counts as Cancel.
bool may_discard_changes(const Model& model, UserInterface& ui, const std::function<void()>& saveAs);

} // namespace zob
