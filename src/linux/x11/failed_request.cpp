#include "linux/x11/failed_request.h"

FailedRequest ClassifyFailedRequest(int majorCode, int minorCode, int xfixesOpcode) {
    if (xfixesOpcode < 0 || majorCode != xfixesOpcode) {
        return FailedRequest::Other;
    }
    if (minorCode == CreatePointerBarrierRequest) {
        return FailedRequest::BarrierRefused;
    }
    if (minorCode == DestroyPointerBarrierRequest) {
        return FailedRequest::RefusedBarrierRemoved;
    }
    return FailedRequest::Other;
}
