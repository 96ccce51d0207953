/*
 * One string, empty until written, lives here for the whole run.
 */
#include "access/signed_in_name.h"

namespace tallamor {

QString& signed_in_name() {
  static QString name;
  return name;
}

}  // namespace tallamor
