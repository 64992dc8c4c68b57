/*
 * Stores the new UI scale and repaints with it.
 */
#include "product_editor/ScalableComponent.h"

void ScalableComponent::setScale (float newScale)
{
    scale = newScale;
    repaint();
}
