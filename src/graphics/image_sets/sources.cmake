# The sources of the image sets, relative to src/graphics.
set(kv_image_set_sources
  image_sets/image_set.cpp
  image_sets/image_set_commands.cpp
  image_sets/image_set_frame.cpp
)
