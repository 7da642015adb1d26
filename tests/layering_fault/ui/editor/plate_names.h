// Includes the view one way only: no fault.
#pragma once
#include "ui/editor/plate_view.h"
