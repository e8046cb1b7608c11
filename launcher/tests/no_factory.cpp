// A loadable library that exports none of the factories the launcher looks
// for. A copy of one of the program's own libraries would serve too, but it
// would be mapped a second time beside the original and define every global
// twice in one process.
extern "C" __attribute__((visibility("default"))) int quorelLauncherTestNoFactory()
{
    return 0;
}
