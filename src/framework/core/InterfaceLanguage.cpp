/*
 * Holds the interface language index, English until something sets it.
 */
#include "framework/core/InterfaceLanguage.h"

int AppLanguage = 0;
