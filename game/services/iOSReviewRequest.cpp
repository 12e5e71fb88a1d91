/*
 * Leaves the request empty: a call returns at once without effect.
 */
#include "game/services/iOSReviewRequest.h"

namespace game {

void iOSReviewRequest::Request() {}

}  // namespace game
