#pragma once

// Every control, for code that builds forms.
#include "engine/ui/document/dropdown_field.h"
#include "engine/ui/document/label.h"
#include "engine/ui/document/slider.h"
#include "engine/ui/document/text_field.h"
#include "engine/ui/document/toggle.h"
