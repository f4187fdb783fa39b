#include "ui/editor_app.h"

int main(int argc, char* argv[])
{
    return runEditor(argc, argv);
}
