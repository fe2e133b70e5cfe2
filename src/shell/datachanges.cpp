#include "shell/datachanges.h"
