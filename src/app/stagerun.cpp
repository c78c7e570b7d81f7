// stagerun: expands the companion file that lies beside it (its own name with ".BIN") into a
// temporary program, runs that with stagerun's own arguments, deletes it afterwards and exits with
// its status.
#include "launcher/Stagerun.h"

int main(int argc, char** argv) {
    return shelfmap::RunStagerun(argc, argv);
}
