#pragma once

namespace sw::Halvex {

/// Hands an exception to the crash handlers of the phone's main thread. They report it and end the application.
void RaiseTestCrash();

}  // namespace sw::Halvex
