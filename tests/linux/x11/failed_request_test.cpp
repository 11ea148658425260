/*
 * Pins how a failed X request is sorted by its codes: minor codes 31 and 32 mean a barrier request
 * only when the major code equals the connection's XFixes opcode, and the other rows come out as
 * Other.
 */
#include "linux/x11/failed_request.h"

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    const char* what;
    int majorCode;
    int minorCode;
    // The server assigns extension opcodes at run time, so 138 is just a sample; -1 matches no
    // request.
    int xfixesOpcode;
    FailedRequest seen;
};

TEST(ClassifyFailedRequest, TellsTheBarrierRequestsOfXFixesOnly) {
    const FailureCase rows[] = {
        {"barrier refused", 138, 31, 138, FailedRequest::BarrierRefused},
        {"refused barrier removed", 138, 32, 138, FailedRequest::RefusedBarrierRemoved},
        {"another XFixes request", 138, 30, 138, FailedRequest::Other},
        {"the same minor code of another extension", 131, 31, 138, FailedRequest::Other},
        {"a core request", 41, 0, 138, FailedRequest::Other},
        {"no XFixes on the connection", 138, 31, -1, FailedRequest::Other},
    };
    for (const FailureCase& row : rows) {
        EXPECT_EQ(ClassifyFailedRequest(row.majorCode, row.minorCode, row.xfixesOpcode), row.seen) << row.what;
    }
}

}  // namespace
