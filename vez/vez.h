/* The whole C interface of the library. */
#ifndef VEZ_VEZ_H
#define VEZ_VEZ_H

#include "vez/annotations.h"
#include "vez/builder.h"
#include "vez/colors.h"
#include "vez/content.h"
#include "vez/convert.h"
#include "vez/core.h"
#include "vez/devices.h"
#include "vez/emf.h"
#include "vez/engine.h"
#include "vez/filters.h"
#include "vez/fonts.h"
#include "vez/forms.h"
#include "vez/html.h"
#include "vez/images.h"
#include "vez/metadata.h"
#include "vez/navigation.h"
#include "vez/objects.h"
#include "vez/optimizer.h"
#include "vez/pages.h"
#include "vez/printing.h"
#include "vez/raster.h"
#include "vez/render.h"
#include "vez/sdf.h"
#include "vez/search.h"
#include "vez/stamper.h"
#include "vez/text.h"
#include "vez/values.h"

#endif
