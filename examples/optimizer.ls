-- An optimiser's configuration: colour images to JPEG at quality 8 above 200 dpi, grayscale ones kept as they
-- are, one-bit images to JBIG2 above 600 dpi, fonts left alone.
colour = xtra("ImageSettings").new()
colour.CompressionMode = colour.e_jpeg
colour.Quality = 8
colour.SetImageDPI(200, 150)
colour.ForceRecompression = 1

gray = xtra("ImageSettings").new()
gray.CompressionMode = gray.e_retain
gray.DownsampleMode = gray.e_off

mono = xtra("MonoImageSettings").new()
mono.CompressionMode = mono.e_jbig2
mono.SetImageDPI(600, 300)

settings = xtra("OptimizerSettings").new()
settings.ColorImageSettings = colour
settings.GrayscaleImageSettings = gray
settings.MonoImageSettings = mono
settings.TextSettings = xtra("TextSettings").new()
-- The whole took copies: changing a part now changes only the part.
colour.Quality = 2
expect(settings.Pointer <> 0, "the configuration is one record")
