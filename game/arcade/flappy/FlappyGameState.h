#pragma once

// Where a flappy run is: waiting for the first tap, flying, or over.
enum class FlappyGameState : int { Intro = 0, Playing = 1, Dead = 2 };

// Which way the bird is moving, for its tilt.
enum class FlappyYState : int { GoingUp = 0, GoingDown = 1 };
