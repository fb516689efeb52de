#include "mission/code_tables.h"
