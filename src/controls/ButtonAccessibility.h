#pragma once

// Makes every Button in the program answer assistive technology with its
// ButtonAccessible interface; the Button constructor calls it, so that any
// program using the control gets it. Safe to call any number of times.
//
// Declared apart from ButtonAccessible (which reads the Button) so that the
// Button can install it without including its own accessible view.
void installButtonAccessibility();
