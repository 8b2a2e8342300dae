/*
 * Builds a Java exception and passes it straight to the main thread's uncaught-exception handler,
 * without throwing it.
 */
#include "framework/tester/test_crash.h"

#include "platform/plugin_bridge.h"

namespace sw::Halvex {

void RaiseTestCrash() {
    using Platform::PluginClass;
    using Platform::PluginObject;
    const auto message = PluginClass("java.lang.String").New("This is a test crash, ignore.");
    const auto exception = PluginClass("java.lang.Exception").New(message);
    // Static in Java, hence called on the class; the main thread is named whichever thread calls.
    const auto looper = PluginClass("android.os.Looper").Call<PluginObject>("getMainLooper");
    const auto thread = looper.Call<PluginObject>("getThread");
    thread.Call<PluginObject>("getUncaughtExceptionHandler").Call("uncaughtException", thread, exception);
}

}  // namespace sw::Halvex
