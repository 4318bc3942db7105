# The sources of the image sets, relative to src/graphics.
set(kv_image_set_sources)
