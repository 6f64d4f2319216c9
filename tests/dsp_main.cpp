#include <gtest/gtest.h>

// The DSP tests need no message loop, display or scratch home: plain GoogleTest.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
