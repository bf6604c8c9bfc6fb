#include "engine/core/Log.h"

int main() {
    engine::log::info("Seaguard");
    return 0;
}
