#include "cgm/cgmContainer.h"

cgmContainer::cgmContainer() {}

cgmContainer::~cgmContainer() {}

colrTable* cgmContainer::colrs() { return myColrTable.get(); }
