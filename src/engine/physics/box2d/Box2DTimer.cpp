// Box2D times every step and island solve with gettimeofday to fill b2World::GetProfile(), which
// nothing in the game or its tools reads; in a busy battle that clock cost an eighth of the frame.
// The program defines b2Timer's members itself, so the dynamic linker hands Box2D's calls to these
// instead of the library's own, and a step's profile reads 0 ms throughout. Debian's Box2D stays as
// packaged. cmake/Box2DTimer.cmake checks when configuring that the installed Box2D still calls its
// timer this way, and stops the build with a message if a new version does not.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
