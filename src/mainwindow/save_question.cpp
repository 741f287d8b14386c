#include "save_question.h"

#include "model/model.h"

namespace zob {

bool may_discard_changes(const Model& model, UserInterface& ui, const std::function<void()>& saveAs) {
    if (!model.tosave)
        return true;
    switch (ui.question(kSaveQuestion, true)) {
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    case Answer::Yes:
        saveAs();
        return !model.tosave; // the writer clears tosave only when the file was written
    }
    return false;
}

} // namespace zob
