/*
 * Builds a host and runs three frames without checking any result.
 */
#include <gtest/gtest.h>
#include "TestHost.h"
TEST(Smoke, Runs) { TestHost host; host.Frames(3); }
