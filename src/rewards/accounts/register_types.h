#pragma once

#include "base/type.h"

namespace sw::TindraWeb3SDK {

void RegisterAccountTypes(TypeRegistry& registry);

}  // namespace sw::TindraWeb3SDK
