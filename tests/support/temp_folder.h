#pragma once

#include "base/temp_folder.h"

namespace sw::test {
using sw::TempFolder;
}
