// A library without the plug-in identity exports: the host must skip it.
#include <QtCore/QtGlobal>

extern "C" Q_DECL_EXPORT const char* name()
{
    return "NotAPlugin";
}
