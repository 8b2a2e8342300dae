/*
 * Gives the configuration hash its initial value from the packaged constant.
 */
#include "framework/config/config_tools.h"
#include "packaged_config_hash.h"

namespace sw::Halvex {

std::string ConfigHash::hashValue = packagedConfigHash;

}  // namespace sw::Halvex
