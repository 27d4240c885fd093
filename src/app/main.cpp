#include "app/app.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef M_ARENA_MAX
  // Every thread that allocates would get a malloc arena of its own (the
  // drawing workers, the sound maker, the save writer, the audio callback),
  // each keeping what it freed resident. They allocate seldom and briefly:
  // sharing the one arena costs them no waiting worth having, and saves most
  // of a megabyte.
  mallopt(M_ARENA_MAX, 1);
#endif
  return vx::run_app(argc, argv);
}
