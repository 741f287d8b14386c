#pragma once

#include "cad/block_sequence.h"
#include "cad/objects.h"

#include <cstddef>

namespace zob::cad {

// Every handle the engine gives out, from one counter that never runs back, so a handle once given
// names one object for the life of its engine. Entity ids come from a second counter of their own.
class HandleTable {
public:
    struct Slot {
        ObjectKind kind = ObjectKind::None;
        void* object = nullptr;
        // The drawing an object belongs to; the polyline a vertex belongs to.
        void* owner = nullptr;
    };

    HandleTable();
    Handle allocate(ObjectKind kind, void* object, void* owner);
    int allocateEntityId(Entity* entity);
    // Points a handle allocated before its object existed at the object.
    void bind(Handle handle, void* object);
    void release(Handle handle);
    void releaseEntityId(int id);

    const Slot* find(Handle handle) const;
    template <typename T> T* get(Handle handle, ObjectKind kind) const {
        const Slot* slot = find(handle);
        return slot != nullptr && slot->kind == kind ? static_cast<T*>(slot->object) : nullptr;
    }
    Entity* entityById(int id) const;
    // Starts loading the slot of a handle that is about to be looked up; reads and changes nothing.
    void prefetch(Handle handle) const {
        if (handle > 0 && static_cast<std::size_t>(handle) < slots_.size())
            __builtin_prefetch(&slots_[static_cast<std::size_t>(handle)]);
    }

private:
    // Handle and id 0 name nothing.
    BlockSequence<Slot, 4096> slots_;
    BlockSequence<Entity*, 4096> entitiesById_;
};

} // namespace zob::cad
