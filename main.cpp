#include "ui/startup/editor_app.h"
#include "ui/toolkit/process_end.h"

#ifdef __MINGW32__
#include <cstdlib>

// libstdc++'s default terminate handler prints the type of an uncaught
// exception, through its demangler (about 45 KiB of the Windows program), to
// a console the Windows program does not have. This one only aborts, which
// that handler then does too.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
}  // namespace __gnu_cxx
#endif

int main(int argc, char* argv[])
{
    return ui::endProcess(runEditor(argc, argv));
}
