#include "game/services/AppReview.h"

namespace ThirdParty {

void AppReview::ShowAppReview(int level) {
    // The prompt comes with the services; until then there is nothing to ask.
    (void)level;
}

}  // namespace ThirdParty
