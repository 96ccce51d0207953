#include "records/activity_tally.h"

namespace tallamor {

ActivityTally& activity_tally() {
  static ActivityTally instance;
  return instance;
}

}  // namespace tallamor
