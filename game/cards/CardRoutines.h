#pragma once
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

// Starts the card model's routines: on the owning component when the scene sets `starter`, else as free
// roots. Routines still running when the model goes are stopped, so none resumes on a dead model.
class CardRoutines {
public:
    CardRoutines() = default;
    CardRoutines(const CardRoutines&) = delete;
    CardRoutines& operator=(const CardRoutines&) = delete;
    ~CardRoutines();

    engine::RoutineHandle Start(engine::Routine routine);
    void StopAll();

    std::function<engine::RoutineHandle(engine::Routine)> starter;

private:
    std::vector<engine::RoutineHandle> started;
};
