// Paints a plot's applet class into an image without a display: the class is
// instantiated without running the Applet constructor (which refuses to run
// headless), its paint method draws into a BufferedImage, and the image is
// written as a binary PPM.
//   java RenderApplet CLASS OUT.ppm WIDTH HEIGHT
import java.awt.Color;
import java.awt.Graphics;
import java.awt.image.BufferedImage;
import java.io.FileOutputStream;
import java.lang.reflect.Field;

public class RenderApplet {
  public static void main(String[] args) throws Exception {
    Field field = sun.misc.Unsafe.class.getDeclaredField("theUnsafe");
    field.setAccessible(true);
    sun.misc.Unsafe unsafe = (sun.misc.Unsafe) field.get(null);
    Class<?> cls = Class.forName(args[0]);
    Object applet = unsafe.allocateInstance(cls);
    int w = Integer.parseInt(args[2]), h = Integer.parseInt(args[3]);
    BufferedImage img = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
    Graphics g = img.getGraphics();
    g.setColor(Color.WHITE);
    g.fillRect(0, 0, w, h);
    cls.getMethod("paint", Graphics.class).invoke(applet, g);
    try (FileOutputStream out = new FileOutputStream(args[1])) {
      out.write(("P6\n" + w + " " + h + "\n255\n").getBytes("US-ASCII"));
      byte[] row = new byte[3 * w];
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          int p = img.getRGB(x, y);
          row[3 * x] = (byte) (p >> 16);
          row[3 * x + 1] = (byte) (p >> 8);
          row[3 * x + 2] = (byte) p;
        }
        out.write(row);
      }
    }
  }
}
