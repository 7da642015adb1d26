// A planted fault for the layering check: the list and the view include each other.
#pragma once
class TPlateList {};
