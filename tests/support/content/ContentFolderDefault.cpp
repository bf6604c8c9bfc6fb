#include <cstdlib>

// Every test program finds the content folder it was built from, whatever folder it runs in:
// the worlds it creates (and any game it starts) read SEAGUARD_CONTENT_DIR, which is only set
// here when the caller has not set it already.
namespace {

const bool contentFolderKnown = [] {
    setenv("SEAGUARD_CONTENT_DIR", SEAGUARD_TEST_CONTENT_DIR, 0);
    return true;
}();

}  // namespace
