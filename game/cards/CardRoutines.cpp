/*
 * Remembers the routines it starts that are still running, so that StopAll and the destructor can
 * end them.
 */
#include "game/cards/CardRoutines.h"

#include <algorithm>

CardRoutines::~CardRoutines() { StopAll(); }

engine::RoutineHandle CardRoutines::Start(engine::Routine routine) {
    // Finished handles are dropped here, or the list would grow with each start.
    std::erase_if(started, [](const engine::RoutineHandle& h) { return !h.Running(); });
    auto handle = starter ? starter(std::move(routine)) : engine::Routines::Start(std::move(routine));
    if (handle.Running()) started.push_back(handle);
    return handle;
}

void CardRoutines::StopAll() {
    for (auto& h : started) engine::Routines::Stop(h);
    started.clear();
}
