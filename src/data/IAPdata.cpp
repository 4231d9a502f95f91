#include "data/IAPdata.h"

std::string IAPdata::strLocalPrice() const { return "0.99$"; }
