#include "Plugins/Zodadid/uPluginMain.h"

TPluginMain::TPluginMain()
    : TKvPluginBase(u"Zodadid 352-ZID", u"Zodadid 352-ZID", true,
                    SetOf<TKvpFeatures>(feBatchSavePlotToFile, feAbout)) {}
