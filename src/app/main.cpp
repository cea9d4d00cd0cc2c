// The configurator's entry point.
#include "ui/shell/startup.h"

int main(int argc, char** argv) { return tarvek::RunTarvek(argc, argv); }
