// The link copies of the element points (LinkX1, LinkY1, LinkX2, LinkY2),
// filled at the start of every link; in lathe mode measured from the
// turning auxiliary axis whose band holds the element.
#pragma once

void PrepareLinkCoordinates();
