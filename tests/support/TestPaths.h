#pragma once
// Where the tests find their fixtures, the shipped assets and the player binary. The paths live in one
// generated source file, so the test sources compile the same in any checkout (and hit the compiler cache).

namespace Testing {
const char* FixturesDir();
const char* AssetsDir();
const char* QuarroBinary();  // empty outside the end-to-end programs
}  // namespace Testing

#define QUARRO_TEST_FIXTURES (::Testing::FixturesDir())
#define QUARRO_TEST_ASSETS (::Testing::AssetsDir())
#define QUARRO_TEST_BINARY (::Testing::QuarroBinary())
