/*
 * A container starts without a colour table, so colrs() may return null.
 */
#include "cgm/cgmContainer.h"

cgmContainer::cgmContainer() = default;

cgmContainer::~cgmContainer() = default;

colrTable* cgmContainer::colrs() { return myColrTable.get(); }
