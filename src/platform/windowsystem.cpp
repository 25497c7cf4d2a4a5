#include "windowsystem.h"

#include <QGuiApplication>

void preferX11()
{
    // Qt takes the first plugin of the list that starts, so a DISPLAY left over from a
    // session that is gone still leaves Wayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool windowOpacitySupported()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
