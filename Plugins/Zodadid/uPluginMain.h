#pragma once
// The plug-in of this module: the Zodadid 352-ZID cutting table.
#include "Plugins/Zodadid/uKvPluginBase.h"

class TPluginMain : public TKvPluginBase {
 public:
  TPluginMain();
};
