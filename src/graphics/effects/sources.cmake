# The sources of the pixel effects, relative to src/graphics.
set(kv_effect_sources
  effects/box_blurs.cpp
  effects/colour_filters.cpp
  effects/fills_threshold.cpp
  effects/image_filter.cpp
  effects/image_rotation.cpp
  effects/image_scaling.cpp
  effects/mosaic_shuffle.cpp
  effects/scale_bicubic.cpp
  effects/scale_bilinear.cpp
  effects/scale_lanczos.cpp
  effects/scale_nearest.cpp
  effects/waves_swirl.cpp
)
