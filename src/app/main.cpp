#include "app/app.h"

int main(int argc, char** argv) { return vx::run_app(argc, argv); }
