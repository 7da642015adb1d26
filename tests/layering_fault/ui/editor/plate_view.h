/*
 * Declares one empty class and includes nothing else from the editor.
 */
#pragma once
class TPlateView {};
