#include "ui/editor_app.h"
#include "ui/toolkit/process_end.h"

int main(int argc, char* argv[])
{
    return ui::endProcess(runEditor(argc, argv));
}
