#ifndef PCTAVIN_CGM_ELEMENTLIST_H
#define PCTAVIN_CGM_ELEMENTLIST_H

#include "cgm/baseCGM.h"

#include <memory>

// The elements of a container, in file order. The list owns them: it
// deletes them when it goes (front to back, without recursion, so a picture
// of a million elements needs no deep stack), and only the list links them.
class elementList {
  public:
    elementList() = default;
    ~elementList();
    elementList(const elementList&) = delete;
    elementList& operator=(const elementList&) = delete;

    baseCGM* front() const { return myFront; }
    baseCGM* back() const { return myBack; }
    bool empty() const { return myFront == nullptr; }

    // Appends inElement, which the list owns from now on; gives it back as
    // a plain pointer (null when there was none). In line: a picture
    // appends its elements by the hundred thousand.
    baseCGM* append(std::unique_ptr<baseCGM> inElement) {
        baseCGM* element = inElement.release();
        if (!element) return nullptr;
        element->myPrev = myBack;
        element->myNext = nullptr;
        if (myBack)
            myBack->myNext = element;
        else
            myFront = element;
        myBack = element;
        return element;
    }
    // Takes inElement, which must be in this list, out of it and hands it
    // back.
    std::unique_ptr<baseCGM> remove(baseCGM* inElement);
    // Deletes every element.
    void clear();

  private:
    baseCGM* myFront = nullptr;
    baseCGM* myBack = nullptr;
};

#endif
