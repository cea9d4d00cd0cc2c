// The two built-in value lists: factory values (what a new configuration
// holds) and default report codes (what an empty enabled report field takes).
#pragma once

#include <string>
#include <string_view>

#include "config/value_list.h"

namespace tarvek {

// Builds both lists once, before any window exists. The factory access code
// (line `CACode`) and cipher key (line `edCipherKey`) come from the settings
// file. A later call rebuilds the lists with the new secrets. Lists read before
// any call are built with the defaults of config/factory_secrets.h.
void InitValueLists(std::string_view factoryAccessCode, std::string_view factoryCipherKey);

// The 132 factory lines, in their fixed order.
const ValueList& FactoryValues();
// The 21 default report codes.
const ValueList& DefaultValues();
// ReadText on the default list with an empty default.
std::string ReadDefault(std::string_view name);

}  // namespace tarvek
