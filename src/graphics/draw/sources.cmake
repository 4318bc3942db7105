# The sources of the layer drawing command, relative to src/graphics.
set(kv_draw_sources)
