#pragma once

// Random ranges from the engine's generator, and the choice of the screen's resolution.
namespace kw::GameAppLogic {

// From `min` up to but excluding `max`.
int Random(int min, int max);

// Both ends included.
float Random(float min, float max);

void ResetResolution();

// Renders at that width with the screen's own shape; false, and at the native size, when the screen is too small.
bool SetResolution(int width);

// Does nothing when the width is the one that was set last.
void SetResolution(int width, int height);

}  // namespace kw::GameAppLogic
