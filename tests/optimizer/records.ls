-- The optimiser's settings records: the constants, the setters that answer VOID whatever they are given, the
-- write-only properties, and the whole that takes copies only of records of the right kind.

on same got, wanted
  expect(got = wanted, "got" && got & ", wanted" && wanted)
end

image = xtra("ImageSettings").new()
mono = xtra("MonoImageSettings").new()
whole = xtra("OptimizerSettings").new()
text = xtra("TextSettings").new()

same([image.e_retain, image.e_flate, image.e_jpeg, image.e_jpeg2000, image.e_none, image.e_off, image.e_default], \
     [0, 1, 2, 3, 4, 0, 1])
same([mono.e_jbig2, mono.e_flate, mono.e_none, mono.e_off, mono.e_default], [0, 1, 2, 0, 1])
same([resultCode(mono.e_jpeg), resultCode(whole.e_retain)], ["800407D5", "800407D5"])

-- Every setter takes any argument, or none, and answers VOID.
repeat with settings in [image, mono]
  same(voidP(settings.SetImageDPI(150)), 1)
  same(voidP(settings.SetImageDPI(300.5, "x")), 1)
  same(voidP(settings.SetImageDPI()), 1)
  same(voidP(settings.SetCompressionMode(1.5)), 1)
  same(voidP(settings.SetDownsampleMode(settings.e_off)), 1)
  same(voidP(settings.ForceRecompression(5)), 1)
  same(voidP(settings.ForceChanges()), 1)
  -- The properties are written, never read; the resolutions have none.
  same([resultCode(settings.SetAt("CompressionMode", 2)), resultCode(settings.SetAt("DownsampleMode", 0)), \
        resultCode(settings.SetAt("ForceRecompression", 1)), resultCode(settings.SetAt("ForceChanges", 0))], \
       ["0", "0", "0", "0"])
  same([resultCode(settings.CompressionMode), resultCode(settings.ForceChanges), resultCode(settings.SetAt("ImageDPI", 1))], \
       ["800407D5", "800407D5", "800407D5"])
  same(resultCode(settings.Optimize()), "800407DF")
  same(settings.Pointer <> 0, 1)
end repeat
-- Quality is the colour and grayscale images' alone.
same([voidP(image.SetQuality(9)), resultCode(image.SetAt("Quality", 3)), resultCode(image.Quality)], [1, "0", "800407D5"])
same([resultCode(mono.SetQuality(9)), resultCode(mono.SetAt("Quality", 3))], ["800407DF", "800407D5"])

-- The whole copies each part from an object of the part's class, or from one whose class it does not know; a
-- missing argument, one that is no object, or another class's record of another size is refused.
same([voidP(whole.SetColorImageSettings(image)), voidP(whole.SetGrayscaleImageSettings(image)), \
      voidP(whole.SetMonoImageSettings(mono)), voidP(whole.SetTextSettings(text))], [1, 1, 1, 1])
same([resultCode(whole.SetAt("ColorImageSettings", image)), resultCode(whole.SetAt("TextSettings", text))], ["0", "0"])
same([resultCode(whole.SetColorImageSettings()), resultCode(whole.SetGrayscaleImageSettings(3)), \
      resultCode(whole.SetMonoImageSettings(image)), resultCode(whole.SetColorImageSettings(mono)), \
      resultCode(whole.SetTextSettings(whole)), resultCode(whole.SetAt("MonoImageSettings", "mono"))], \
     ["800407E5", "800407E5", "800407E5", "800407E5", "800407E5", "800407E5"])
same([resultCode(whole.ColorImageSettings), resultCode(whole.TextSettings), resultCode(whole.Nothing())], \
     ["800407D5", "800407D5", "800407DF"])
-- Each object holds a record of its own, which stays when the part it was copied from goes.
other = xtra("OptimizerSettings").new()
other.ColorImageSettings = image
image = VOID
same([whole.Pointer <> other.Pointer, whole.Pointer <> 0, text.Pointer <> 0], [1, 1, 1])
