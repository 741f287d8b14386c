/*
 * Hands out handles and entity ids as indexes into two growing sequences and turns them back into
 * objects. Releasing clears an entry but never removes it, so an old number finds nothing instead
 * of a newer object.
 */
#include "cad/handle_table.h"

#include <limits>
#include <stdexcept>

namespace zob::cad {

// Fills index 0 in both sequences, so the first number given out is 1.
HandleTable::HandleTable() {
    slots_.push_back(Slot{});
    entitiesById_.push_back(nullptr);
}

// The object may be null and set later with bind; until then get returns null for the handle.
Handle HandleTable::allocate(ObjectKind kind, void* object, void* owner) {
    if (slots_.size() >= static_cast<std::size_t>(std::numeric_limits<Handle>::max()))
        throw std::length_error("drawing engine: out of handles");
    slots_.push_back(Slot{kind, object, owner});
    return static_cast<Handle>(slots_.size() - 1);
}

int HandleTable::allocateEntityId(Entity* entity) {
    entitiesById_.push_back(entity);
    return static_cast<int>(entitiesById_.size() - 1);
}

void HandleTable::bind(Handle handle, void* object) {
    if (handle > 0 && static_cast<std::size_t>(handle) < slots_.size())
        slots_[static_cast<std::size_t>(handle)].object = object;
}

// The kind falls back to None, which find treats as unknown, even if bind is called afterwards.
void HandleTable::release(Handle handle) {
    if (handle > 0 && static_cast<std::size_t>(handle) < slots_.size())
        slots_[static_cast<std::size_t>(handle)] = Slot{};
}

void HandleTable::releaseEntityId(int id) {
    if (id > 0 && static_cast<std::size_t>(id) < entitiesById_.size())
        entitiesById_[static_cast<std::size_t>(id)] = nullptr;
}

const HandleTable::Slot* HandleTable::find(Handle handle) const {
    if (handle <= 0 || static_cast<std::size_t>(handle) >= slots_.size())
        return nullptr;
    const Slot& slot = slots_[static_cast<std::size_t>(handle)];
    return slot.kind == ObjectKind::None ? nullptr : &slot;
}

Entity* HandleTable::entityById(int id) const {
    if (id <= 0 || static_cast<std::size_t>(id) >= entitiesById_.size())
        return nullptr;
    return entitiesById_[static_cast<std::size_t>(id)];
}

} // namespace zob::cad
