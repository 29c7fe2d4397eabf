/*
 * Unlinks single elements from the doubly linked chain, or deletes the whole chain, using the
 * links stored in the elements themselves.
 */
#include "cgm/elementList.h"

#include "cgm/baseCGM.h"

elementList::~elementList() { clear(); }

std::unique_ptr<baseCGM> elementList::remove(baseCGM* inElement) {
    if (!inElement) return nullptr;
    if (inElement->myPrev)
        inElement->myPrev->myNext = inElement->myNext;
    else
        myFront = inElement->myNext;
    if (inElement->myNext)
        inElement->myNext->myPrev = inElement->myPrev;
    else
        myBack = inElement->myPrev;
    inElement->myPrev = nullptr;
    inElement->myNext = nullptr;
    return std::unique_ptr<baseCGM>(inElement);
}

void elementList::clear() {
    baseCGM* e = myFront;
    myFront = nullptr;
    myBack = nullptr;
    while (e) {
        // The link is read before the delete because it lives inside the element.
        baseCGM* rest = e->myNext;
        delete e;
        e = rest;
    }
}
