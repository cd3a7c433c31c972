#include "foundation/DebugSystem.h"

int main(int argc, char** argv) {
    DebugSystem::Instance().Log("Zorvantis starting");
    return 0;
}
